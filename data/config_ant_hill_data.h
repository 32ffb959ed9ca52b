#pragma once
// An ant hill (a dig site) and, once measured, the piece cast from it.
#include "data/config_data_base.h"
#include "data/enums.h"

#include <string>

namespace af {

struct ConfigAntHillData : ConfigDataBase {
    enum class AntHillSize : int32_t { S = 1, M = 2, L = 3, XL = 4 };  // there is no 0
    enum class Condition : int32_t { Good = 0, Bad = 1, Repaired = 2 };

    std::string name;  // also the name of the ant model in the ants asset folder
    AntHillSize antHillSize{};
    AntArtLevel antArtLevel{};
    Condition condition = Condition::Good;  // Bad after a rinse broke it, Repaired once welded
    float width = 0.0f;                     // measured by the workshop; 0 in the tables
    float height = 0.0f;
    float weight = 0.0f;
    int32_t price = 0;  // estimated price from the measuring step; 0 in the tables

    ConfigAntHillData() = default;
    ConfigAntHillData(std::string name, AntHillSize antHillSize, AntArtLevel antArtLevel, Condition condition)
        : name(std::move(name)), antHillSize(antHillSize), antArtLevel(antArtLevel), condition(condition) {}
    ConfigAntHillData(std::string name, AntHillSize antHillSize, AntArtLevel antArtLevel, Condition condition,
                      float width, float height, float weight, int32_t price)
        : name(std::move(name)),
          antHillSize(antHillSize),
          antArtLevel(antArtLevel),
          condition(condition),
          width(width),
          height(height),
          weight(weight),
          price(price) {}

    // Not stored: the rarity under which the workshop offered this ant hill in the current visit.
    AntArtLevel levelFlag() const { return _levelFlag; }
    void levelFlag(AntArtLevel value) { _levelFlag = value; }

    bool operator==(const ConfigAntHillData&) const = default;

private:
    AntArtLevel _levelFlag{};
};
AF_JSON_DEFINE_DERIVED_TYPE_NON_INTRUSIVE(ConfigAntHillData, ConfigDataBase, name, antHillSize, antArtLevel,
                                          condition, width, height, weight, price)

}  // namespace af
