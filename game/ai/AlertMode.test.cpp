/*
 * Checks the order of precedence in AlertModeOf with a table of flag combinations. Each row packs
 * its flags into one number, which the loop unpacks into a fresh AlertSigns before comparing the
 * result with the expected mode. Rows are independent, so a new rule needs only a new row.
 */
#include "game/ai/AlertMode.h"

#include <gtest/gtest.h>

namespace {

// The seven alert flags, the target and the patrol routine, and the one word they make.
TEST(AlertModeTest, FlagCombinationsGiveOneMode) {
    // One bit for each flag, so a row can join them with |: Target | Hunt is 1 + 16 = 17.
    enum Flag : unsigned {
        Target = 1 << 0,
        Visible = 1 << 1,
        HeardPlayer = 1 << 2,
        HeardTarget = 1 << 3,
        Hunt = 1 << 4,
        Damaged = 1 << 5,
        Pursue = 1 << 6,
        Patrolling = 1 << 7,
    };
    struct Case {
        const char* what;
        unsigned flags;
        float timeoutAhead; // seconds the alert still runs (<= 0: over)
        AlertMode mode;
    };
    // Besides plain cases, the rows cover conflicts and leftovers. Sight wins over a running
    // alert, a visible flag without a target counts for nothing, and an alert that ends exactly
    // now is already over.
    const Case cases[] = {
        {"nothing, standing watch", 0, 0, AlertMode::Idle},
        {"nothing, walking the route", Patrolling, 0, AlertMode::Patrol},
        {"the registry's pick, not seen", Target, 0, AlertMode::Idle},
        {"the registry's pick on patrol, not seen", Target | Patrolling, 0, AlertMode::Patrol},
        {"seen", Target | Visible, 0, AlertMode::Attacking},
        {"seen on patrol", Target | Visible | Patrolling, 0, AlertMode::Attacking},
        {"seen while the alert runs", Target | Visible | HeardPlayer, 4, AlertMode::Attacking},
        {"seen by a hunter", Target | Visible | Hunt, 0, AlertMode::Attacking},
        {"a verdict left from a dropped target", Visible, 0, AlertMode::Idle},
        {"heard gunfire, not seen", Target | HeardPlayer, 6, AlertMode::Searching},
        {"heard the target's fight, not seen", Target | HeardTarget | Patrolling, 6, AlertMode::Searching},
        {"lost sight, alert running", Target, 3, AlertMode::Searching},
        {"lost sight of the lean point, alert running", Target | Pursue, 3, AlertMode::Searching},
        {"heard, the alert runs out this instant", Target | HeardPlayer, 0, AlertMode::Alerted},
        {"heard the fight, the alert over", Target | HeardTarget, -1, AlertMode::Alerted},
        {"hurt by an unseen attacker", Target | Damaged, 0, AlertMode::Alerted},
        {"hurt by an unseen attacker on patrol", Target | Damaged | Patrolling, 0, AlertMode::Alerted},
        {"a hunter that does not see the player", Target | Hunt, 0, AlertMode::Alerted},
        {"a hunter without a player", Hunt, 0, AlertMode::Alerted},
        {"pursuing the lean point, alert over", Target | Pursue, 0, AlertMode::Alerted},
        {"hurt once, the attack since over", Damaged | Patrolling, 0, AlertMode::Patrol},
        {"heard, the target since dropped", HeardPlayer, 4, AlertMode::Idle},
        {"lean point flag left from a dropped target", Pursue | Patrolling, 0, AlertMode::Patrol},
        {"alert clock running without a target", Patrolling, 5, AlertMode::Patrol},
    };
    // Rows give the alert's end relative to this moment: 4 becomes a `timeout` of 104, and -1
    // becomes 99, already past.
    const float now = 100.0f;
    for (const Case& c : cases) {
        // Created anew for each row, so no flag carries over from the row before.
        AlertSigns s;
        // The masked bit converts to bool, so any nonzero result, such as 16 for Hunt, becomes
        // true.
        s.hasTarget = c.flags & Target;
        s.targetVisible = c.flags & Visible;
        s.heardPlayer = c.flags & HeardPlayer;
        s.heardTarget = c.flags & HeardTarget;
        s.huntPlayer = c.flags & Hunt;
        s.damaged = c.flags & Damaged;
        s.pursueTarget = c.flags & Pursue;
        s.patrolling = c.flags & Patrolling;
        s.timeout = now + c.timeoutAhead;
        s.now = now;
        const AlertMode got = AlertModeOf(s);
        // EXPECT does not stop the loop, so one run reports every failing row, each named by its
        // `what` text.
        EXPECT_EQ(got, c.mode) << c.what << ": got " << AlertModeName(got) << ", want " << AlertModeName(c.mode);
    }
}

} // namespace
