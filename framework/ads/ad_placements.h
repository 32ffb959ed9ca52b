#pragma once
// The placement names the game passes with every ad request (they reach the analytics as they are).
namespace af::placements {

// Interstitials.
inline constexpr const char* Excavate = "Excavate";  // excavation panel's next button
inline constexpr const char* Rinse = "Rinse";        // rinse panel's next button
inline constexpr const char* Pouring = "Pouring";    // pouring panel's next button
inline constexpr const char* Measure = "Measure";    // measuring panel's next button
inline constexpr const char* MiniGame = "MiniGame";  // mini-game win panel's next button

// Rewarded ads.
inline constexpr const char* WeldAnt = "WeldAnt";                      // repair a broken piece
inline constexpr const char* UnlockItem = "UnlockItem";                // unlock a smelt object
inline constexpr const char* SelectAntNest = "SelectAntNest";          // choose a Legendary ant
inline constexpr const char* ReemplazarAntBase = "ReemplazarAntBase";  // unlock an ant stand
inline constexpr const char* GetAnt = "GetAnt";                        // demand panel: a new piece
inline constexpr const char* Tycoon = "Tycoon";                        // special customer's order
inline constexpr const char* PayTaxes = "PayTaxes";                    // tax panel
inline constexpr const char* Warehouse = "Warehouse";                  // stock panel's bonus sale
inline constexpr const char* ShopManager = "ShopManager";              // hire the shop manager
inline constexpr const char* FurnitureUpgrade = "FurnitureUpgrade";
inline constexpr const char* DecoUpgrade = "DecoUpgrade";
// The mini-game over panel's continue button uses GameOverPrefix + the scene's name.
inline constexpr const char* GameOverPrefix = "GameOver:";

// Banners.
inline constexpr const char* ShopSceneBannerAD = "ShopSceneBannerAD";
inline constexpr const char* MakeSceneBannerAD = "MakeSceneBannerAD";

}  // namespace af::placements
