#pragma once
// The fixture of a test of what the C library's heap keeps and gives back: the heap is kept
// as the programs keep it, and the test is skipped where another allocator serves malloc
// (the address sanitizer's, one preloaded). Base is the fixture it adds to.
#include "platform/runtime/HeapPolicy.h"

#include <gtest/gtest.h>

template <class Base = testing::Test>
class CLibraryHeapTest : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (!HeapPolicy::CLibraryHeap()) {
            GTEST_SKIP() << "another allocator serves the heap";
        }
        HeapPolicy::KeepFreedMemory();
    }
};
