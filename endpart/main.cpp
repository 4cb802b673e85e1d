/*
 * Hands the end part's entry to the live platform's runner.
 */
#include "endpart/endpart.h"
#include "platform/live/live.h"

int main(int argc, char** argv) { return pc::live::Run("endpart", argc, argv, zp::EndpartMain); }
