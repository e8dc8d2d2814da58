/*
 * Keeps the wedge in step with the member list by computing all slots anew. Start, a new list and
 * a removal each end in AssignSlots, so code that edits squadMembers directly must call it
 * afterwards to close the gaps.
 */
#include "kit/characters/SquadCaptain.h"

#include "kit/characters/FormationFollower.h"
#include "platform/scene/Describe.h"

#include <algorithm>

BL_DEFINE_COMPONENT(SquadCaptain, platform::Component)

void SquadCaptain::Describe(platform::Describer<SquadCaptain>& d) {
    d.Field("squadMembers", &SquadCaptain::squadMembers);
    d.Field("spacing", &SquadCaptain::spacing);
    d.Op("AssignSlots", &SquadCaptain::AssignSlots);
}

void SquadCaptain::OnStart() { AssignSlots(); }

void SquadCaptain::SetSquadMembers(std::vector<platform::Ref<FormationFollower>> members) {
    squadMembers = std::move(members);
    AssignSlots();
}

void SquadCaptain::RemoveMember(const FormationFollower* member) {
    // Refs that have gone empty are cleared out along with the member.
    std::erase_if(squadMembers, [&](const platform::Ref<FormationFollower>& m) { return !m || m.get() == member; });
    AssignSlots();
}

void SquadCaptain::AssignSlots() {
    int slot = 0;
    for (const auto& m : squadMembers) {
        FormationFollower* f = m.get();
        if (!f) continue;
        // Wedge: alternate left and right, each pair one row further back.
        const int row = slot / 2 + 1;
        // With a spacing of 2, slots 0 to 3 lie at x, z = (-2, -2), (2, -2), (-4, -4) and (4, -4).
        const float side = (slot % 2 == 0) ? -1.0f : 1.0f;
        f->captain = this;
        f->slotOffset = {side * spacing * static_cast<float>(row), 0.0f, -spacing * static_cast<float>(row)};
        ++slot;
    }
}
