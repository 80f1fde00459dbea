#include "economy/CoinBalance.h"

#include <limits>

#include "frame/PrefKeys.h"
#include "platform/io/PreferencesStore.h"

namespace brasvel {

int CoinBalance::Read(const PreferencesStore& prefs) {
    return prefs.GetInt(PrefKeys::TotalNumberOfCoins, 0);
}

void CoinBalance::Write(PreferencesStore& prefs, int total) {
    prefs.SetInt(PrefKeys::TotalNumberOfCoins, total);
}

int CoinBalance::SaturatingSum(int total, int amount) {
    constexpr int kMax = std::numeric_limits<int>::max();
    if (amount > 0 && total > kMax - amount) return kMax;
    return total + amount;
}

int CoinBalance::Add(PreferencesStore& prefs, int amount) {
    const int total = Read(prefs);
    if (amount < 0) return total;
    const int sum = SaturatingSum(total, amount);
    Write(prefs, sum);
    return sum;
}

}  // namespace brasvel
