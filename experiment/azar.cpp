/*
 * Holds the generator's one state; from 0, the first draw is 2^-32.
 */
#include "azar.h"

uint32_t Semilla = 0;
