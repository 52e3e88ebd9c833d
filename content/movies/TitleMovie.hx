import flash.Lib;
import flash.display.GradientType;
import flash.display.MovieClip;
import flash.display.Shape;
import flash.display.Sprite;
import flash.display.StageAlign;
import flash.display.StageScaleMode;
import flash.events.Event;
import flash.geom.Matrix;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;

// The title movie (Quorrin.swf), shown in the player while no item plays.
// The letters of the program's name (the parameter Explain) drop into place
// one after another under a smiling sun, a line of welcome fades in, and
// after about three seconds everything rests.
class TitleMovie {
  static inline var WIDTH = 800.0;
  static inline var HEIGHT = 600.0;
  static inline var NAME_Y = 170.0;
  static inline var LETTER_DELAY = 0.14;
  static inline var DROP_TIME = 0.9;
  static inline var TOTAL_TIME = 3.2;
  static var COLOURS = [0xF0584A, 0xF59A23, 0x3FB54A, 0x2E9BE6, 0x8E5BD6, 0xF0584A, 0xF59A23, 0x3FB54A];
  static var STARS = [[250.0, 150.0, 0xFFC93C], [690.0, 110.0, 0x2E9BE6], [640.0, 330.0, 0xF0584A], [170.0, 350.0, 0x3FB54A]];

  static var movie:TitleMovie;

  var root:MovieClip;
  var letters:Array<TextField> = [];
  var restingY:Array<Float> = [];
  var welcome:TextField;
  var stars:Array<Shape> = [];
  var rays:Shape;
  var clock = 0.0;
  var lastTime = 0;

  static function main() {
    movie = new TitleMovie(Lib.current);
  }

  function new(root:MovieClip) {
    this.root = root;
    if (root.stage != null) {
      root.stage.scaleMode = StageScaleMode.SHOW_ALL;
      root.stage.align = StageAlign.TOP;
    }
    var name:Dynamic = Reflect.field(root.loaderInfo.parameters, "Explain");
    drawScene();
    placeName(name == null || Std.string(name) == "" ? "Pellavo" : Std.string(name));
    welcome = text("一起快乐学汉字", 44, 0xE8702A);
    welcome.x = (WIDTH - welcome.width) / 2;
    welcome.y = 330;
    welcome.alpha = 0;
    root.addChild(welcome);
    for (s in STARS) {
      var star = new Shape();
      drawStar(star, Std.int(s[2]));
      star.x = s[0];
      star.y = s[1];
      star.scaleX = star.scaleY = 0;
      root.addChild(star);
      stars.push(star);
    }
    lastTime = Lib.getTimer();
    root.addEventListener(Event.ENTER_FRAME, onFrame);
  }

  function drawScene() {
    var sky = new Shape();
    var matrix = new Matrix();
    matrix.createGradientBox(WIDTH, HEIGHT, Math.PI / 2);
    sky.graphics.beginGradientFill(GradientType.LINEAR, [0xBFE7FF, 0xFFFFFF], [1, 1], [0, 255], matrix);
    sky.graphics.drawRect(0, 0, WIDTH, HEIGHT);
    sky.graphics.endFill();
    root.addChild(sky);

    // The sun: rays that turn while the letters fall, and a face.
    var sun = new Sprite();
    sun.x = 90;
    sun.y = 80;
    rays = new Shape();
    rays.graphics.beginFill(0xFFD84D);
    for (k in 0...12) {
      var a = k * Math.PI / 6;
      rays.graphics.moveTo(Math.cos(a - 0.12) * 50, Math.sin(a - 0.12) * 50);
      rays.graphics.lineTo(Math.cos(a) * 78, Math.sin(a) * 78);
      rays.graphics.lineTo(Math.cos(a + 0.12) * 50, Math.sin(a + 0.12) * 50);
    }
    rays.graphics.endFill();
    sun.addChild(rays);
    var face = new Shape();
    face.graphics.beginFill(0xFFC83A);
    face.graphics.drawCircle(0, 0, 50);
    face.graphics.endFill();
    face.graphics.beginFill(0x5A3B1C);
    face.graphics.drawCircle(-17, -8, 5);
    face.graphics.drawCircle(17, -8, 5);
    face.graphics.endFill();
    face.graphics.lineStyle(4, 0x5A3B1C);
    face.graphics.moveTo(-20, 12);
    face.graphics.curveTo(0, 30, 20, 12);
    sun.addChild(face);
    root.addChild(sun);

    cloud(610, 70, 1.0);
    cloud(430, 120, 0.7);

    var hills = new Shape();
    hills.graphics.beginFill(0x9BD770);
    hills.graphics.moveTo(0, 470);
    hills.graphics.curveTo(200, 390, 420, 480);
    hills.graphics.lineTo(420, HEIGHT);
    hills.graphics.lineTo(0, HEIGHT);
    hills.graphics.endFill();
    hills.graphics.beginFill(0x74C24F);
    hills.graphics.moveTo(260, 520);
    hills.graphics.curveTo(560, 400, WIDTH, 490);
    hills.graphics.lineTo(WIDTH, HEIGHT);
    hills.graphics.lineTo(260, HEIGHT);
    hills.graphics.endFill();
    root.addChild(hills);
  }

  function cloud(x:Float, y:Float, size:Float) {
    var c = new Shape();
    // One fill per part: overlapping parts of a single fill would cut holes.
    for (part in [[0.0, 0.0, 26.0], [30.0, -12.0, 32.0], [62.0, 0.0, 26.0]]) {
      c.graphics.beginFill(0xFFFFFF);
      c.graphics.drawCircle(part[0], part[1], part[2]);
      c.graphics.endFill();
    }
    c.graphics.beginFill(0xFFFFFF);
    c.graphics.drawRoundRect(-20, 0, 100, 26, 26, 26);
    c.graphics.endFill();
    c.x = x;
    c.y = y;
    c.scaleX = c.scaleY = size;
    root.addChild(c);
  }

  static function drawStar(star:Shape, colour:Int) {
    star.graphics.beginFill(colour);
    for (k in 0...11) {
      var r = k % 2 == 0 ? 22.0 : 9.0;
      var a = -Math.PI / 2 + k * Math.PI / 5;
      if (k == 0) star.graphics.moveTo(Math.cos(a) * r, Math.sin(a) * r);
      else star.graphics.lineTo(Math.cos(a) * r, Math.sin(a) * r);
    }
    star.graphics.endFill();
  }

  function text(value:String, size:Int, colour:Int):TextField {
    var field = new TextField();
    field.defaultTextFormat = new TextFormat(WordFont.NAME, size, colour, true);
    field.embedFonts = false;
    field.selectable = false;
    field.mouseEnabled = false;
    field.autoSize = TextFieldAutoSize.LEFT;
    field.text = value;
    return field;
  }

  function placeName(name:String) {
    var size = name.length > 9 ? Std.int(Math.max(40, 110 * 9 / name.length)) : 110;
    var total = 0.0;
    for (k in 0...name.length) {
      var letter = text(name.charAt(k), size, COLOURS[k % COLOURS.length]);
      letters.push(letter);
      total += letter.textWidth + 2;
    }
    var x = (WIDTH - total) / 2;
    for (letter in letters) {
      letter.x = x - 2;
      restingY.push(NAME_Y);
      letter.y = -200;
      root.addChild(letter);
      x += letter.textWidth + 2;
    }
  }

  // A fall that lands and bounces twice, smaller each time.
  static function bounce(t:Float):Float {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + 0.75; }
    if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + 0.9375; }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
  }

  function onFrame(_:Event) {
    var now = Lib.getTimer();
    clock += (now - lastTime) / 1000.0;
    lastTime = now;
    var t = Math.min(clock, TOTAL_TIME);
    for (k in 0...letters.length) {
      var local = Math.max(0, Math.min(1, (t - k * LETTER_DELAY) / DROP_TIME));
      letters[k].y = -200 + (restingY[k] + 200) * bounce(local);
    }
    var landed = letters.length * LETTER_DELAY + DROP_TIME * 0.6;
    welcome.alpha = Math.max(0, Math.min(1, (t - landed) / 0.8));
    for (k in 0...stars.length) {
      var s = Math.max(0, Math.min(1, (t - landed - k * 0.15) / 0.4));
      stars[k].scaleX = stars[k].scaleY = s;
      stars[k].rotation = 72 * s;
    }
    rays.rotation = 30 * t / TOTAL_TIME;
    if (clock >= TOTAL_TIME) {
      root.removeEventListener(Event.ENTER_FRAME, onFrame);
      root.stop();
    }
  }
}
