#pragma once
// Installs the shop's trading rules in the logic centre. Call once at start-up, before the logic
// centre's Init (the application does it before it creates GameManager).
namespace af {

void InstallShopRules();

}  // namespace af
