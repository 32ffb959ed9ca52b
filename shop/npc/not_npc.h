#pragma once
// A passer-by for a shop visit without customers (the day is over, the start-of-day panel is up):
// one random look, starting at the world origin, strolling to one of the two exits.
#include "platform/core/component.h"

namespace af {

class NotNPC : public Behaviour {
public:
    void Start() override;
};

}  // namespace af
