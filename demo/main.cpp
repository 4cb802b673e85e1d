#include "demo/demo.h"
#include "platform/live/live.h"

int main() { return pc::live::Run("demo", zp::DemoMain); }
