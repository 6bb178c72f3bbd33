// TimeSource: the production clock, SDL's tick counter and SDL's sleep.
#include "platform/TimeSource.h"

TimeSource::TicksFunction TimeSource::ticksFunction = SDL_GetTicks;
TimeSource::DelayFunction TimeSource::delayFunction = SDL_Delay;

void TimeSource::install(TicksFunction ticks, DelayFunction delay)
{
    ticksFunction = ticks;
    delayFunction = delay;
}

void TimeSource::restore()
{
    install(SDL_GetTicks, SDL_Delay);
}
