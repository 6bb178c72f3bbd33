// BulletPool: builds the bullets once, then grants them behind the fire interval.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "game/BulletPool.h"

#include <algorithm>

#include "platform/TimeSource.h"

BulletPool::BulletPool(int count, const char* path, unsigned frames)
    : lastFireTime(0), fireInterval(0), bullets()
{
    const int bulletCount = std::max(count, 1);
    bullets.reserve(static_cast<std::size_t>(bulletCount));
    for (int i = 0; i < bulletCount; ++i) {
        bullets.push_back(std::make_unique<VoBullet>(path, frames));
    }
    // After the loading, so that the first wait is counted from a ready pool.
    lastFireTime = TimeSource::ticks();
}

bool BulletPool::readyToFire()
{
    // An interval of 0 sets no limit and leaves lastFireTime alone.
    return fireInterval == 0 || TimeSource::intervalPassed(fireInterval, lastFireTime);
}

VoBullet* BulletPool::fire()
{
    // A grant with every bullet in flight still restarts the wait.
    if (!readyToFire()) {
        return nullptr;
    }
    for (const auto& bullet : bullets) {
        if (!bullet->active) {
            bullet->active = true;
            return bullet.get();
        }
    }
    return nullptr;
}

VoBullet* BulletPool::get(unsigned index) const
{
    return index < bullets.size() ? bullets[index].get() : nullptr;
}

void BulletPool::setColorKey(Uint8 r, Uint8 g, Uint8 b)
{
    for (const auto& bullet : bullets) {
        bullet->setColorKey(r, g, b);
    }
}

void BulletPool::updateAll(int xoff, int yoff)
{
    for (const auto& bullet : bullets) {
        bullet->update(xoff, yoff);
    }
}
