#include "run.h"

int main()
{
    vestrin::RunPostProcessor();
}
