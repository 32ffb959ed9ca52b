// Must compile: the digging engine builds on the engine layer's math.
#include "platform/math/vector.h"
int main() {
    return static_cast<int>(af::Vector3::zero().x);
}
