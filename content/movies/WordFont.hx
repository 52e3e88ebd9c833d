// The font of every text in our movies. The player registers a subset of
// Noto Sans CJK SC (GB2312 and Latin) under this name and as its default sans
// font; naming it keeps Latin letters from falling back to a serif face.
class WordFont {
  public static inline var NAME = "Noto Sans CJK SC";
}
