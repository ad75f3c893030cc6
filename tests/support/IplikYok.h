#pragma once

#include "core/OwnThread.h"

// While it lives no thread is had (core/OwnThread refuses them, as where the system has none to
// give): the work given a thread of its own is done where it was asked.
class IplikYok
{
public:
    IplikYok() { OwnThread::setRefused(true); }
    ~IplikYok() { OwnThread::setRefused(false); }
    IplikYok(const IplikYok &) = delete;
    IplikYok &operator=(const IplikYok &) = delete;
};
