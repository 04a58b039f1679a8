/*
 * Hands control to the program's start routine and returns its exit code.
 */
#include "app/Program.h"

int main() {
    return orvane::ProgramStart();
}
