// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useDessinParTranches } from "./useDessinParTranches";

// The first screen of a list of 300 rows, 20 in view, with a margin of 3.
const vue = { startIndex: 0, endIndex: 19, overscan: 3, count: 300 };

beforeEach(() => vi.useFakeTimers({ toFake: ["requestAnimationFrame", "cancelAnimationFrame"] }));
afterEach(() => vi.useRealTimers());

describe("a list drawn a few rows at a frame", () => {
  it("draws fewer rows in its first picture, then its share at each frame, counted from what was painted", () => {
    const { result } = renderHook(() => useDessinParTranches([0], 10, 4));
    const images: number[][] = [];
    for (let i = 0; i < 5; i++) {
      const rangs = result.current(vue);
      // Another render before the paint adds nothing new.
      expect(result.current(vue)).toEqual(rangs);
      images.push(rangs);
      act(() => vi.advanceTimersToNextFrame());
    }
    expect(images.map((rangs) => rangs.length)).toEqual([5, 15, 23, 23, 23]);
    expect(images[0]).toEqual([0, 1, 2, 3, 4]);
  });
});
