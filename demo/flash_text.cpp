// Small letters flash-typed over a picture.
#include "demo/scenes.h"
