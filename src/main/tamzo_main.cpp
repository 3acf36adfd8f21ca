#include "app/Tamzo_Main.h"

// The game takes no command-line options.
int main(int, char**)
{
    return Tamzo_Main();
}
