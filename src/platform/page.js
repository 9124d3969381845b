// What the engine asks of the page it runs in, for the browser build (linked with --js-library).
// Kept here rather than in EM_ASM bodies inside C++: the C++ formatter knows nothing of script and
// once split a `!==` in two, which broke the game's link.
mergeInto(LibraryManager.library, {
  // Opens an http or https address (checked by the caller) in a new tab. The address comes as a
  // string argument, never as script text.
  tl_page_open_url: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
  // 1 while the browser says it is online.
  tl_page_online: function () {
    return typeof navigator !== 'undefined' && navigator.onLine ? 1 : 0;
  },
});
