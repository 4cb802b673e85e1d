// The bouncing presents band.
#include "demo/scenes.h"
