/*
 * Keeps a coin balance in the preferences store and tells listeners when it changes. AddMoney and
 * DecMoney work out the new balance in 64 bits and hand it to SetMoney, which writes first and
 * notifies second, so a listener that calls GetMoney reads the new value.
 */
#include "game/economy/money_store.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/prefs/preferences_store.h"
#include "game/economy/i_coin_ui.h"
#include "game/economy/interface_tools.h"
#include "game/economy/prefs_keys.h"

namespace game {

namespace {
// |count| without the overflow of |INT32_MIN|.
std::int64_t Amount(std::int32_t count) {
    return std::llabs(static_cast<std::int64_t>(count));
}
}  // namespace

void MoneyStore::SetMoney(std::int32_t value) {
    // An unchanged value is neither written nor reported, so adding 0 to a balance of 50 is
    // silent.
    if (value == engine::Prefs::GetInt(PrefsKeys::Money)) return;
    engine::Prefs::Set(PrefsKeys::Money, value);
    onChange.Raise();
}

void MoneyStore::AddMoney(std::int32_t count) {
    // A balance at the top stays there: wrapping would turn riches into debt.
    std::int64_t sum = static_cast<std::int64_t>(GetMoney()) + Amount(count);
    // For example, 2147483600 plus 100 is capped at 2147483647.
    SetMoney(static_cast<std::int32_t>(
        std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())));
}

void MoneyStore::DecMoney(std::int32_t count) {
    std::int64_t balance = GetMoney();
    // With a balance of 50, a count of 60 is refused, while -20 takes 20 and leaves 30.
    if (balance < Amount(count)) return;
    SetMoney(static_cast<std::int32_t>(balance - Amount(count)));
}

std::int32_t MoneyStore::GetMoney() const {
    return std::max(0, engine::Prefs::GetInt(PrefsKeys::Money));
}

engine::ListenerId MoneyStore::AddListener(std::function<void()> listener) {
    return onChange.Add(std::move(listener));
}

void MoneyStore::RemoveListener(engine::ListenerId id) {
    onChange.Remove(id);
}

void MoneyStore::Start() {
    for (auto& slot : coinsUI) {
        if (ICoinUI* view = InterfaceTools::GetInteface<ICoinUI>(slot)) view->SetMoney(this);
    }
}

}  // namespace game
