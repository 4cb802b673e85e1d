#include "endpart/endpart.h"
#include "platform/live/live.h"

int main() { return pc::live::Run("endpart", zp::EndpartMain); }
