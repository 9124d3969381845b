// One name for the coroutine library on both compilers: g++ 12 ships <coroutine>, the web
// compiler's standard library may only have <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace tl::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tl::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace tl::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tl::coro
#else
#error "No coroutine header: use g++ 12 or newer, or clang 14 or newer"
#endif
