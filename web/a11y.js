// The page for players who use a screen reader or the keyboard alone. The game names its focus
// at every wait (the highlighted item, the form's row, the question, a refusal); this reads
// those words out through a polite live region, a new screen with its heading first. xterm.js's
// screen reader mode gives the screen's rows to the accessibility tree, labelled in Finnish
// and English; Ctrl+Shift+F6 moves the keyboard from the screen to the files and back, as Tab
// inside the screen is the game's.
(() => {
  "use strict";

  // Every F key, with Shift, Ctrl or Alt, is a key of the game; Ctrl+Shift+F6 reaches it as
  // Ctrl+F6, so taking it for the page leaves the game every key it has.
  const isLeaveKey = (event) =>
    event.key === "F6" && event.ctrlKey && event.shiftKey && !event.altKey && !event.metaKey;

  const strings = {
    promptLabel:
      "Pelin ruutu: kirjoita tähän, Ctrl+Shift+F6 tiedostoihin · " +
      "The game's screen: type here, Ctrl+Shift+F6 to the files",
    tooMuchOutput: "Liikaa tekstiä luettavaksi · Too much output to announce",
  };

  // What the live region has said, in order, for the tests.
  const said = [];
  let region = null;
  let lastWords = null;

  function localise(Terminal) {
    Object.assign(Terminal.strings, strings);
  }

  // The live region, out of sight but not out of the accessibility tree.
  function makeRegion() {
    const element = document.createElement("div");
    element.id = "game-focus";
    element.className = "visually-hidden";
    element.setAttribute("aria-live", "polite");
    element.setAttribute("aria-atomic", "true");
    element.setAttribute("role", "status");
    element.setAttribute("lang", "fi");
    document.body.append(element);
    return element;
  }

  // xterm.js reads out every character it is sent, which for a program that redraws its
  // screen is a jumble; the game's own words stand in for it.
  function quietTerminalRegion(term) {
    const own = term.element?.querySelector(".live-region");
    if (own) {
      own.setAttribute("aria-live", "off");
      own.setAttribute("aria-hidden", "true");
    }
  }

  // A download link is named by what it does, in both languages.
  function labelFileLinks(list) {
    const label = () => {
      for (const link of list.querySelectorAll("a")) {
        const name = link.textContent;
        link.setAttribute("aria-label", `Lataa ${name} · Download ${name}`);
      }
    };
    new MutationObserver(label).observe(list, { childList: true, subtree: true });
    label();
  }

  // The screen keeps the game's sixteen colours unless the player asks for more contrast:
  // then xterm.js brightens any cell below 7:1 against its background (WCAG AAA).
  const contrastKey = "torvenkas-more-contrast";
  function addContrastSetting(term, panel) {
    const label = document.createElement("label");
    label.className = "contrast";
    const box = document.createElement("input");
    box.type = "checkbox";
    box.id = "more-contrast";
    const english = document.createElement("span");
    english.lang = "en";
    english.textContent = "· More contrast";
    label.append(box, " Enemmän kontrastia ", english);
    panel.append(label);
    const apply = () => {
      term.options.minimumContrastRatio = box.checked ? 7 : 1;
      try {
        localStorage.setItem(contrastKey, box.checked ? "1" : "0");
      } catch {}
    };
    try {
      box.checked = localStorage.getItem(contrastKey) === "1";
    } catch {}
    if (box.checked) apply();
    box.addEventListener("change", apply);
  }

  // In screen reader mode xterm.js takes typed text only from key presses; text put in
  // without one (dictation, an on-screen keyboard, a pasted letter from a switch device) would
  // be lost. It goes to the game as typed, unless a key press or an input method (keyCode 229,
  // which xterm.js follows itself) has already sent it.
  function keepInsertedText(term) {
    const textarea = term.textarea;
    if (!textarea) return;
    let sent = false;
    textarea.addEventListener("keydown", (event) => {
      sent = event.keyCode === 229;
    });
    textarea.addEventListener("keypress", () => {
      sent = true;
    });
    textarea.addEventListener("input", (event) => {
      const inserted = event.inputType === "insertText" && event.data && !event.isComposing;
      if (inserted && !sent) term.input(event.data, true);
      sent = false;
    });
  }

  function attach(term, { files, fileList }) {
    region = makeRegion();
    term.element?.parentElement?.setAttribute("role", "region");
    quietTerminalRegion(term);
    keepInsertedText(term);
    if (fileList) labelFileLinks(fileList);
    addContrastSetting(term, files);
    document.addEventListener(
      "keydown",
      (event) => {
        if (!isLeaveKey(event)) return;
        event.preventDefault();
        event.stopPropagation();
        const inScreen = term.element?.contains(document.activeElement);
        if (!inScreen) {
          term.focus();
          return;
        }
        const first = files.querySelector("a, input, button, [tabindex]");
        files.setAttribute("tabindex", "-1");
        (first ?? files).focus();
      },
      true,
    );
  }

  // The focus of one wait: read out when its words change or a new screen comes, and once.
  function announce(heading, words, typed, newScreen) {
    if (region === null) return;
    if (!newScreen && words === lastWords) return;
    lastWords = words;
    const text = [heading, words, typed].filter((part) => part !== "").join(". ");
    if (text === "") return;
    region.textContent = text;
    said.push(text);
  }

  window.torvenkasA11y = { localise, attach, announce, said, screenReaderMode: true };
})();
