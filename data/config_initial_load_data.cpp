/*
 * Fills the game's starting tables: dig sites, special orders, upgrade steps, ant-base locks,
 * smelt objects and starting money. Rows are appended in a fixed order, and that order carries
 * meaning, since other records refer to some rows by position.
 */
#include "data/config_initial_load_data.h"

namespace af {
namespace {

using Size = ConfigAntHillData::AntHillSize;
using Condition = ConfigAntHillData::Condition;

// Each call allocates a new record in Good condition. Size, rarity and name come from the row,
// while width, height, weight and price keep their default of 0.
std::shared_ptr<ConfigAntHillData> Site(const char* name, Size size, AntArtLevel level) {
    return std::make_shared<ConfigAntHillData>(name, size, level, Condition::Good);
}

}  // namespace

void ConfigInitialLoadData::Init() {
    // Ten sites, from largest to smallest: three Legendary, four Rare and three Common. Size does
    // not decide rarity, as M appears under both Rare and Common.
    antHillDataList.push_back(Site("Ant Art 001", Size::XL, AntArtLevel::Legendary));
    antHillDataList.push_back(Site("Ant Art 004", Size::XL, AntArtLevel::Legendary));
    antHillDataList.push_back(Site("Ant Art 005", Size::XL, AntArtLevel::Legendary));
    antHillDataList.push_back(Site("Ant Art 002", Size::L, AntArtLevel::Rare));
    antHillDataList.push_back(Site("Ant Art 003", Size::L, AntArtLevel::Rare));
    antHillDataList.push_back(Site("Ant Art 008", Size::L, AntArtLevel::Rare));
    antHillDataList.push_back(Site("Ant Art 010", Size::M, AntArtLevel::Rare));
    antHillDataList.push_back(Site("Ant Art 006", Size::M, AntArtLevel::Common));
    antHillDataList.push_back(Site("Ant Art 007", Size::S, AntArtLevel::Common));
    antHillDataList.push_back(Site("Ant Art 009", Size::S, AntArtLevel::Common));

    // The shop record stores a position in this list, so index 2 means "T Ant Art 003". Add new
    // pieces at the end, or saved orders will point to a different one.
    for (const char* name : {"T Ant Art 001", "T Ant Art 002", "T Ant Art 003", "T Ant Art 004"})
        t_antHillDataList.push_back(Site(name, Size::L, AntArtLevel::Common));

    // The same name returns with a higher number for a later step: chair and table run from 0 to
    // 2, while both display cases begin at 1. Moving a row changes the order of purchase.
    furnitureData.insert(furnitureData.end(), {{"chair", 0},
                                               {"table", 0},
                                               {"chair", 1},
                                               {"table", 1},
                                               {"displayCase", 1},
                                               {"oneDisplayCase", 1},
                                               {"chair", 2},
                                               {"table", 2},
                                               {"displayCase", 2},
                                               {"oneDisplayCase", 2}});

    // Painting, plants and camera have a single step each, at 0; house and counter have two, at 1
    // and 2.
    decoData.insert(decoData.end(), {{"painting", 0},
                                     {"plants", 0},
                                     {"camera", 0},
                                     {"house", 1},
                                     {"counter", 1},
                                     {"house", 2},
                                     {"counter", 2}});

    // Base 0 is free; the others start locked.
    antBastDatas.insert(antBastDatas.end(), {false, true, true, true, true});

    // The main record's measureIndex counts positions in this order, so 3 stands for "MieHuoQi".
    // Inserting a row in the middle would shift what a saved index means.
    smeltObjectList.insert(smeltObjectList.end(), {
                                                      {"YiLaGuan", 0, false, AntArtColor::Aluminum},
                                                      {"Globe", 10000, true, AntArtColor::Gold},
                                                      {"PingDiGuo", 300, true, AntArtColor::Iron},
                                                      {"MieHuoQi", 10000, true, AntArtColor::Copper},
                                                      {"FuTou", 10000, true, AntArtColor::Iron},
                                                      {"NS", 10000, true, AntArtColor::Aluminum},
                                                      {"DianXian", 10000, true, AntArtColor::Copper},
                                                      {"JiangBei", 5000, true, AntArtColor::Gold},
                                                  });

    startMoney = 0;
}

}  // namespace af
