import { describe, expect, it } from "vitest";
import { formeDeComparaison, texteNormalise } from "./texteNormalise";

describe("texteNormalise", () => {
  it.each([
    ["decomposed accents are composed", "He\u0301le\u0300ne", "H\u00E9l\u00E8ne"],
    ["a capital with its accent apart", "LEFE\u0300VRE", "LEF\u00C8VRE"],
    ["I with a dot above becomes the Turkish capital", "I\u0307smail", "\u0130smail"],
    ["Vietnamese stacked marks", "Nguye\u0302\u0303n", "Nguy\u1EC5n"],
    [
      "Greek with its tonos apart",
      "\u039F\u03B4\u03C5\u03C3\u03C3\u03B5\u03B1\u0301\u03C2",
      "\u039F\u03B4\u03C5\u03C3\u03C3\u03B5\u03AC\u03C2",
    ],
    ["a byte-order mark at the start", "\uFEFFmartin", "martin"],
    ["zero-width characters at both ends", "\u200B\u2060Paul\u200C\u200D", "Paul"],
    ["blanks around an invisible end go with it", " \uFEFF  Paul \u200B ", "Paul"],
    ["blanks alone are left as they are", "  Paul  ", "  Paul  "],
    [
      "a joiner inside a word or an emoji stays",
      "\u{1F469}\u200D\u{1F52C} Ana\u200Dis",
      "\u{1F469}\u200D\u{1F52C} Ana\u200Dis",
    ],
    ["Arabic is kept as written", "\u0645\u062D\u0645\u062F", "\u0645\u062D\u0645\u062F"],
    ["HTML-looking text is plain text", "<b>x</b>", "<b>x</b>"],
    ["formula-looking text is plain text", "=1+2", "=1+2"],
    ["only invisible characters", "\uFEFF\u200B", ""],
    ["the empty text", "", ""],
  ])("%s", (_cas, texte, attendu) => {
    expect(texteNormalise(texte)).toBe(attendu);
    expect(texteNormalise(attendu)).toBe(attendu);
  });
});

describe("formeDeComparaison", () => {
  it.each([
    ["LEFE\u0300VRE He\u0301le\u0300ne", "lef\u00E8vre h\u00E9l\u00E8ne"],
    ["Lef\u00E8vre H\u00E9l\u00E8ne", "lef\u00E8vre h\u00E9l\u00E8ne"],
    // The Turkish capital meets its small form whichever way it was written.
    ["\u0130SMA\u0130L", "ismail"],
    ["I\u0307smail", "ismail"],
    ["i\u0307smail", "ismail"],
    ["YILMAZ \u0131\u015F\u0131k", "yilmaz \u0131\u015F\u0131k"],
    ["\uFEFFMartin", "martin"],
  ])("%j compares as %j", (texte, attendu) => {
    expect(formeDeComparaison(texte)).toBe(attendu);
  });
});
