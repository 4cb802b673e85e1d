// The starfield behind its caption.
#include "demo/scenes.h"
