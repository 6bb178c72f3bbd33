// Invader: an invader sprite with the odds and the pool of its bombs.
#include "sprite/Invader.h"

Invader::Invader(const char* path, unsigned count, int bombChance, BulletPool* bombPool)
    : VoSprite(path, count), bombChance(bombChance), bombPool(bombPool)
{
}
