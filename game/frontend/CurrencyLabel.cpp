/*
 * Copies the saved currency into a text label, polling it on enable and on update and rebuilding
 * the string only when the amount differs from the last one written.
 */
#include "game/frontend/CurrencyLabel.h"

#include "game/saved/SavedKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Describe.h"

BL_DEFINE_COMPONENT(CurrencyLabel, platform::Component)

void CurrencyLabel::Describe(platform::Describer<CurrencyLabel>& d) {
    d.Field("label", &CurrencyLabel::label);
    d.Field("prefix", &CurrencyLabel::prefix);
}

void CurrencyLabel::OnEnable() { Show(); }

void CurrencyLabel::OnUpdate() { Show(); }

void CurrencyLabel::Show() {
    if (!label) return;
    const int amount = platform::Prefs::GetInt(SavedKeys::TotalEarning);
    // shown_ starts empty, so even an amount of 0 is written the first time.
    if (shown_ == amount) return;
    shown_ = amount;
    label->text = prefix + std::to_string(amount);
}
