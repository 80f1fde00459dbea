// A purchase killed at any moment: a child process buys every skin and every upgrade level,
// handing a save to the store's writer after each purchase as the host does at the end of a
// frame, and is killed at seeded random moments. Whatever the moment, the store that the next start
// reads holds the balance and the goods of one whole purchase history: the coins spent are exactly
// the prices of what is owned, never coins gone without the item nor an item without paying.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "economy/Skin.h"
#include "economy/UnlockSkinsManager.h"
#include "powerups/PowerUpUpgrade.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

constexpr int kStart = 100000;
const std::vector<int> kUpgradePrices = {50, 100, 150, 250, 400, 600, 800};
const char* const kRows[] = {"SpeedTimer", "SlowMotionTimer", "MagnetTimer", "InvincibilityTimer"};

int SkinPrice(int n) {
    return 100 + 37 * n;
}

class PurchaseKillTest : public GameWorldFixture {
  protected:
    PurchaseKillTest() { MakeGameWorld(0); }

    // The store as a fresh install with a balance, made large by other keys so that a save
    // takes long enough to be killed in the middle.
    void Seed() {
        std::filesystem::remove(data.Path() / "prefs.json");
        std::filesystem::remove(data.Path() / "prefs.json.bak");
        Logger quiet;
        quiet.SetEchoToStderr(false);
        PreferencesStore seed(quiet);
        seed.Open(data.Path());
        for (int i = 0; i < 3000; ++i) seed.SetInt("SomeOtherRatherLongKey" + std::to_string(i), i);
        seed.SetInt("TotalNumberOfCoins", kStart);
        ASSERT_TRUE(seed.Flush());
    }

    [[noreturn]] void BuyEverything(int progressPipe) {
        prefs.Open(data.Path());
        std::vector<UnlockSkinsManager*> buyers;
        for (int n = 1; n < Skin::kCount; ++n) {
            EntityRef card = world->CreateEntity("Card");
            Skin& skin = card->Add<Skin>();
            skin.SkinNumber = n;
            skin.SkinPrice = SkinPrice(n);
            buyers.push_back(&world->CreateEntity("Buy", card)->Add<UnlockSkinsManager>());
        }
        std::vector<PowerUpUpgrade*> rows;
        for (const char* name : kRows) {
            PowerUpUpgrade& row = world->CreateEntity(name)->Add<PowerUpUpgrade>();
            row.PowerUpName = name;
            row.PowerUpPrices = kUpgradePrices;
            rows.push_back(&row);
        }
        Frames(1);
        if (::write(progressPipe, "r", 1) != 1) ::_exit(4);
        auto save = [&] {
            prefs.SaveInBackground();  // what the host does at the end of each frame
            if (::write(progressPipe, "s", 1) != 1) ::_exit(5);
        };
        for (size_t i = 0; i < buyers.size(); ++i) {
            buyers[i]->BuySkin();
            save();
            for (PowerUpUpgrade* row : rows) {
                if (row->AtMaximum()) continue;
                row->BuyPowerUp();
                save();
            }
        }
        prefs.WaitForSaves();
        ::_exit(0);
    }
};

TEST_F(PurchaseKillTest, BalanceAndGoodsSurviveAKillAtAnyMomentOfAPurchase) {
    std::mt19937 rng(13);
    // Past a chosen number of whole purchases, then somewhere within the next one or two: the
    // kills spread over the whole history on a fast machine and a slow (sanitized) one alike.
    std::uniform_int_distribution<int> purchasesFirst(0, 33);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    int partial = 0;
    for (int kill = 0; kill < 40; ++kill) {
        Seed();
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            log.SetEchoToStderr(false);
            BuyEverything(ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        for (int saved = purchasesFirst(rng); saved > 0; --saved)
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(pid, SIGKILL);
        ::close(ready[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        Logger quiet;
        quiet.SetEchoToStderr(false);
        quiet.StartCapture();
        PreferencesStore next(quiet);
        next.Open(data.Path());
        ASSERT_TRUE(quiet.Captured().empty()) << "kill " << kill << ": " << quiet.Captured()[0];
        int spent = 0, goods = 0;
        for (int n = 1; n < Skin::kCount; ++n)
            if (next.GetInt("SkinBought" + std::to_string(n), 0) == n) {
                spent += SkinPrice(n);
                ++goods;
            }
        for (const char* name : kRows) {
            const int level = next.GetInt(std::string("LevelPowerUp") + name, 0);
            ASSERT_GE(level, 0);
            ASSERT_LE(level, 6);
            for (int i = 0; i < level; ++i) spent += kUpgradePrices[static_cast<size_t>(i)];
            goods += level;
        }
        ASSERT_EQ(next.GetInt("TotalNumberOfCoins", 0) + spent, kStart)
            << "kill " << kill << " after " << goods << " purchases";
        if (goods > 0 && goods < 11 + 24) ++partial;
    }
    EXPECT_GT(partial, 20) << "kills landed in the middle of the purchases";
}

}  // namespace
}  // namespace brasvel::test
