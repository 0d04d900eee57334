// Keeps the page for playing offline and for installing: the service worker (sw.js) is
// registered once the page has loaded, so that on a slow link it does not take the
// bandwidth the first load needs.
(() => {
  "use strict";
  if (!("serviceWorker" in navigator)) return;
  window.addEventListener("load", () => {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  });
})();
