#pragma once
// Everything in platform/math in one include.
#include "platform/math/geometry.h"
#include "platform/math/mathf.h"
#include "platform/math/matrix.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector.h"
