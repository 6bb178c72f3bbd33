// main: the program's entry point; everything else lives in the library.
#include "app/Orbitrax.h"

int main(int, char**)
{
    return runOrbitrax();
}
