/*
 * Checks that AdColonyManager pays its free coins when told a video was shown and nothing
 * otherwise, and that the payment reaches the balance, the stored coin count and the alert.
 */
#include "AdsTableFixture.h"

#include "services/AdColonyManager.h"

namespace services::testing {
namespace {

class AdColonyManagerTest : public AdsTableFixture {};

TEST_F(AdColonyManagerTest, AShownVideoGrantsTheTablesFreeCoinsAndAnUnshownOneNothing) {
  auto& colony = *AdManager().GetComponent<AdColonyManager>();
  colony.OnVideoFinished(false);
  EXPECT_EQ(Balance(), kStartBalance);
  colony.OnVideoFinished(true);
  EXPECT_EQ(Balance(), kStartBalance + 5000);
  EXPECT_EQ(engine.Preferences().GetInt("CoinsCount"), Balance());
  EXPECT_EQ(AlertText(), "You have got 5000 coins");
}

}  // namespace
}  // namespace services::testing
