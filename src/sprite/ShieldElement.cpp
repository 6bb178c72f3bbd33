// ShieldElement: a shield brick sprite that starts undamaged.
#include "sprite/ShieldElement.h"

ShieldElement::ShieldElement(const char* path, unsigned count) : VoSprite(path, count), damage(0)
{
}
