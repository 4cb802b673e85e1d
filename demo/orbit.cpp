// The orbiting small picture.
#include "demo/scenes.h"
