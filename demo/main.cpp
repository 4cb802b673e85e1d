/*
 * Passes DemoMain to the live platform layer and returns its result.
 */
#include "demo/demo.h"
#include "platform/live/live.h"

int main(int argc, char** argv) { return pc::live::Run("demo", argc, argv, zp::DemoMain); }
