// The keys a phone lacks, as a bar of large buttons under the screen on a touch screen (the
// style shows it only for a coarse pointer): the arrows, Page Up and Down, Enter, Esc and
// Backspace go in as the typed keys' bytes (web/keys.js); a key raises the phone's own
// keyboard for letters and digits; Break (Ctrl+C) needs a long press, as it ends the game;
// and a button asks for the whole screen where the browser can give it.
(() => {
  "use strict";

  const holdForBreakMs = 800;

  const keys = [
    { name: "ArrowLeft", label: "←", title: "Vasen · Left" },
    { name: "ArrowUp", label: "↑", title: "Ylös · Up" },
    { name: "ArrowDown", label: "↓", title: "Alas · Down" },
    { name: "ArrowRight", label: "→", title: "Oikea · Right" },
    { name: "PageUp", label: "PgUp", title: "Page Up" },
    { name: "PageDown", label: "PgDn", title: "Page Down" },
    { name: "Enter", label: "Enter", title: "Enter" },
    { name: "Escape", label: "Esc", title: "Esc" },
    { name: "Backspace", label: "⌫", title: "Askelpalautin · Backspace" },
  ];

  function button(label, title, className) {
    const element = document.createElement("button");
    element.type = "button";
    element.className = className;
    element.textContent = label;
    element.title = title;
    element.setAttribute("aria-label", title);
    // The button never takes the focus from the screen, so the phone's keyboard stays up.
    element.addEventListener("pointerdown", (event) => event.preventDefault());
    element.addEventListener("mousedown", (event) => event.preventDefault());
    return element;
  }

  // `term` is the screen, `type(bytes)` puts bytes in as typed.
  function attach(term, type) {
    const bar = document.createElement("div");
    bar.id = "touch-keys";
    bar.setAttribute("role", "toolbar");
    bar.setAttribute("aria-label", "Näppäimet · Keys");

    const send = (name) => type(window.torvenkasKeys.bytesOf(name, term.modes.applicationCursorKeysMode));

    for (const key of keys) {
      const element = button(key.label, key.title, "key");
      element.dataset.key = key.name;
      // A tap goes in as it touches, as a key goes in when it is pressed; a click without a
      // pointer (a keyboard's Enter on the focused button) as well.
      element.addEventListener("pointerdown", (event) => {
        if (event.button === 0) send(key.name);
      });
      element.addEventListener("click", (event) => {
        if (event.detail === 0) send(key.name);
      });
      bar.append(element);
    }

    const keyboard = button("⌨", "Näppäimistö · Keyboard", "key");
    keyboard.dataset.key = "Keyboard";
    keyboard.addEventListener("click", () => {
      if (document.activeElement === term.textarea) term.blur();
      else term.focus();
    });
    bar.append(keyboard);

    const breakKey = button("Break", "Ctrl+C: pidä painettuna · hold to end the game", "key break");
    breakKey.dataset.key = "Break";
    const hint = document.createElement("span");
    hint.className = "hint";
    hint.setAttribute("role", "status");
    const note = (text) => (hint.textContent = text);
    let hold = null;
    const letGo = () => {
      if (hold === null) return;
      clearTimeout(hold);
      hold = null;
      breakKey.classList.remove("held");
      note("Break (Ctrl+C): pidä painettuna · hold it down");
    };
    breakKey.addEventListener("pointerdown", (event) => {
      if (event.button !== 0 || hold !== null) return;
      note("");
      breakKey.classList.add("held");
      hold = setTimeout(() => {
        hold = null;
        breakKey.classList.remove("held");
        send("Break");
      }, holdForBreakMs);
    });
    for (const event of ["pointerup", "pointercancel", "pointerleave"]) breakKey.addEventListener(event, letGo);
    bar.append(breakKey);

    const root = document.documentElement;
    if (document.fullscreenEnabled && typeof root.requestFullscreen === "function") {
      const whole = button("⇱⇲", "Koko näyttö · Full screen", "key");
      whole.dataset.key = "Fullscreen";
      whole.addEventListener("click", () => {
        if (document.fullscreenElement) {
          document.exitFullscreen().catch(() => {});
          return;
        }
        root
          .requestFullscreen({ navigationUI: "hide" })
          .then(() => screen.orientation?.lock?.("landscape"))
          .catch(() => {});
      });
      bar.append(whole);
    }
    bar.append(hint);

    const turn = document.createElement("p");
    turn.id = "turn-phone";
    turn.textContent = "Käännä puhelin vaakatasoon: 80 saraketta mahtuu vain niin. · " +
      "Turn the phone sideways: 80 columns fit only that way.";

    const screenBox = document.getElementById("screen");
    screenBox.after(bar);
    screenBox.before(turn);
  }

  window.torvenkasTouch = { attach };
})();
