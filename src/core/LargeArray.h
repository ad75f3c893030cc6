#pragma once

// Memory for the arrays a long run fills by the million (a scoring run's score rows and rank
// keys): asked of the system in huge pages where it gives them. Fresh memory is handed over a
// page at a time, each page a fault, and on a virtual machine a fault costs microseconds: the
// 90 MB of score rows of 100 000 students took some 20 000 of them. With 2 MB pages that is a few
// dozen. Small arrays take ordinary memory.

#include <cstddef>
#include <new>
#include <vector>

namespace LargeArray {

// Bytes from which an array asks for huge pages, and their size.
inline constexpr std::size_t kHugePage = std::size_t(2) << 20;

void *allocate(std::size_t bytes);
void deallocate(void *p) noexcept;

template <typename T> struct Allocator
{
    using value_type = T;
    Allocator() = default;
    template <typename U> Allocator(const Allocator<U> &) noexcept {}
    T *allocate(std::size_t n) { return static_cast<T *>(LargeArray::allocate(n * sizeof(T))); }
    void deallocate(T *p, std::size_t) noexcept { LargeArray::deallocate(p); }
    template <typename U> bool operator==(const Allocator<U> &) const noexcept { return true; }
};

template <typename T> using Vector = std::vector<T, Allocator<T>>;

} // namespace LargeArray
