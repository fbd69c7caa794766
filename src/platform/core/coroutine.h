#pragma once

// The coroutine types routines use. The browser build's standard library
// (libc++ 13) has them only under std::experimental; this names them in std
// there, so the rest of the code is written once against C++20.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
