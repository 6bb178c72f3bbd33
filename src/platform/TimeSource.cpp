// TimeSource: the production clock, SDL's tick counter and SDL's sleep.
#include "platform/TimeSource.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

void productionYield()
{
#ifdef __EMSCRIPTEN__
    // The page draws the canvas, delivers keys and plays sound only while the
    // program is suspended here.
    emscripten_sleep(0);
#endif
}

}  // namespace

TimeSource::TicksFunction TimeSource::ticksFunction = SDL_GetTicks;
TimeSource::DelayFunction TimeSource::delayFunction = SDL_Delay;
TimeSource::YieldFunction TimeSource::yieldFunction = productionYield;

void TimeSource::install(TicksFunction ticks, DelayFunction delay)
{
    ticksFunction = ticks;
    delayFunction = delay;
}

void TimeSource::installYield(YieldFunction yield)
{
    yieldFunction = yield;
}

void TimeSource::restore()
{
    install(SDL_GetTicks, SDL_Delay);
    installYield(productionYield);
}
