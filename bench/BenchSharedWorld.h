// BenchSharedWorld: one world of each size, made at its first use and kept for the whole run.
#pragma once

#include <map>
#include <memory>

/*
 Every repetition of a benchmark at one size times the same world, so that a figure is not that of
 whichever heap layout a fresh build of the world happened to get, and every benchmark of the
 program that asks for that size measures the same world. World is made from the size alone.
*/
template <class World, class Size> World& BenchSharedWorld(Size size)
{
    static std::map<Size, std::unique_ptr<World>> worlds;
    std::unique_ptr<World>& world = worlds[size];
    if (world == nullptr)
        world = std::make_unique<World>(size);
    return *world;
}
