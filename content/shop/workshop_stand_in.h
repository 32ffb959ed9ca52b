#pragma once
// Until the workshop exists, "ExcavateScene" is a one-button stand-in: "Make a piece" stores a drawn
// piece the way the measuring step does (a dig site, its metals, its measured size, weight and
// price; the commissioned ant on a special visit), saves and goes to the shop through the loading
// screen, so the whole loop can be played.
#include "data/show_ant_data.h"
#include "framework/app/level_base.h"
#include "platform/random/random.h"

namespace af {

class ModelAllData;
class World;

class WorkshopStandIn : public LevelBase {
public:
    void Awake() override;
    void OnDestroy() override;
    void MakeAPiece();

    // The piece a visit makes, measured as the measuring step measures it.
    static ShowAntData DrawPiece(ModelAllData& data, Random& random);

private:
    bool made_ = false;
};

void RegisterWorkshopStandIn(World& world);

}  // namespace af
