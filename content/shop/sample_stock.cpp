#include "content/shop/sample_stock.h"

#include <filesystem>

#include "data/model_all_data.h"
#include "platform/random/random.h"
#include "workshop/measure/measure_rules.h"

namespace af {
namespace {

// Model-space height and depth of a cast by size class, near what the scale's box reads for the
// shipped pieces' sizes.
void NominalSize(ConfigAntHillData::AntHillSize size, float& y, float& z) {
    using S = ConfigAntHillData::AntHillSize;
    switch (size) {
        case S::S:
            y = 1.0f, z = 0.8f;
            return;
        case S::M:
            y = 1.3f, z = 1.0f;
            return;
        case S::L:
            y = 1.6f, z = 1.2f;
            return;
        default:
            y = 2.0f, z = 1.5f;
            return;
    }
}

// A piece as a visit would make it: a drawn dig site, aluminium (a new game melts nothing), measured
// from its size class.
ShowAntData DrawPiece(ModelAllData& data, Random& random) {
    const auto& list = data.InitialLoadData().antHillDataList;
    ShowAntData piece;
    if (!list.empty()) {
        const auto index = static_cast<size_t>(random.Range(0, static_cast<int>(list.size())));
        if (list[index]) piece.antHillData = *list[index];
    }
    piece.antColor = {AntArtColor::Aluminum};
    float y = 0, z = 0;
    NominalSize(piece.antHillData.antHillSize, y, z);
    ConfigAntHillData& hill = piece.antHillData;
    const MeasuredFigures f =
        MeasureFigures(z, y, hill.condition, random.Range(kWeightFactorMin, kWeightFactorMax));
    hill.width = f.width;
    hill.height = f.height;
    hill.weight = f.weight;
    hill.price = f.price;
    return piece;
}

}  // namespace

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
        data.ShopData().AddShowAntDataList(DrawPiece(data, random));
        data.ExcavateData().count += 1;
    }
    if (!data.Save()) {
        error = "could not write the sample stock to " + ModelAllData::FolderPath();
        return false;
    }
    return true;
}

}  // namespace af
