// Two pages of greetings over a picture.
#include "demo/scenes.h"
