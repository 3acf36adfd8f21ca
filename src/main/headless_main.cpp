// tamzo-headless: the release game on the headless back end (see docs/headless.md).
#include "main/headless_program.h"

int main(int argc, char** argv)
{
    return TamzoHeadlessMain(argc, argv);
}
