#include "exercise/position.h"

// The object starts at the origin.
int main()
{
    return exercise::X1 == 0 && exercise::Y1 == 0 ? 0 : 1;
}
