#include "content/shop/sample_stock.h"

#include <filesystem>

#include "content/shop/workshop_stand_in.h"
#include "data/model_all_data.h"
#include "platform/random/random.h"

namespace af {

bool WriteSampleStock(int count, uint64_t seed, std::string& error) {
    if (count < 1 || count > 12) {
        error = "--sample-stock takes 1 to 12 pieces";
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(ModelAllData::FolderPath(), ec)) {
        error = "--sample-stock needs a fresh data folder; " + ModelAllData::FolderPath() +
                " already holds a game";
        return false;
    }
    ModelAllData data;
    data.Load();  // a new game: the folder is created and the files written
    Random random(seed);
    ConfigMainData& main = data.MainData();
    main.isFirstTime = false;
    main.sceneName = "ShopScene";
    for (int i = 0; i < count; ++i) {
        data.ShopData().AddShowAntDataList(WorkshopStandIn::DrawPiece(data, random));
        data.ExcavateData().count += 1;
    }
    if (!data.Save()) {
        error = "could not write the sample stock to " + ModelAllData::FolderPath();
        return false;
    }
    return true;
}

}  // namespace af
