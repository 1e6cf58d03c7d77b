// Page-side functions, as source text to put in a page script, that measure
// what the real web view draws.

// The lines the text inside `e` takes in the page: the distinct tops of its
// text's boxes.
export const lignesDe = `(e) => {
  const textes = document.createTreeWalker(e, NodeFilter.SHOW_TEXT);
  const hauts = new Set();
  for (let t = textes.nextNode(); t; t = textes.nextNode()) {
    const r = document.createRange();
    r.selectNodeContents(t);
    for (const x of r.getClientRects()) if (x.width > 0) hauts.add(Math.round(x.top));
  }
  return hauts.size;
}`;

// Whether `e` is the element drawn at its own centre.
export const aSonCentre = `(e) => {
  const r = e.getBoundingClientRect();
  return e.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
}`;
