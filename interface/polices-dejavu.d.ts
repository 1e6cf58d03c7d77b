// The file map written by the build (policesDejaVu.ts): file name to base64.
declare module "virtual:polices-dejavu" {
  const fichiers: Record<string, string>;
  export default fichiers;
}
