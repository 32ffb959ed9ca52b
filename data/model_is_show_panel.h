#pragma once
// Which sub-views the demand panel and the start-of-day panel show. Never stored; all false at start.
#include "data/model_base.h"

namespace af {

class ModelIsShowPanel : public ModelBase {
public:
    bool isDemandPanel = false;
    bool isNotHaveDemandPanel = false;
    bool isSelectAntArtPanel = false;
    bool isGamePlayPanel = false;
};

}  // namespace af
