// SDL sizes the canvas by this ratio: the page's pick (see index.html), which
// keeps dense screens within a pixel budget, in place of the device's own.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    if (Module['zkPixelRatio']) return Module['zkPixelRatio']();
    return (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
  },
});
