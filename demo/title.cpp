// The title with flying and circling points.
#include "demo/scenes.h"
