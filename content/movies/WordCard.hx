import flash.Lib;
import flash.display.CapsStyle;
import flash.display.JointStyle;
import flash.display.MovieClip;
import flash.display.Shape;
import flash.display.Sprite;
import flash.display.StageAlign;
import flash.display.StageScaleMode;
import flash.events.Event;
import flash.events.IOErrorEvent;
import flash.events.SecurityErrorEvent;
import flash.net.URLLoader;
import flash.net.URLLoaderDataFormat;
import flash.net.URLRequest;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;
import flash.text.TextFormatAlign;

// The character card (Word.swf). The program passes the card's texts as the
// movie's parameters zi, ci1, ci2, ju, py, bs and bh, and writes the
// character's strokes into the file "writing" beside the movie just before it
// loads the card. The card writes the character stroke by stroke, then rests:
// once the last stroke is down nothing runs any more, so the player sees the
// movie stop and its automatic advance may go on to the next card.
class WordCard {
  // Layout of the 800 x 600 stage.
  static inline var GRID_X = 48.0;
  static inline var GRID_Y = 56.0;
  static inline var GRID_SIZE = 420.0;
  static inline var COLUMN_X = 500.0;
  static inline var COLUMN_WIDTH = 270.0;

  // Colours: warm paper, a red writing grid, dark ink, the stroke being
  // written in red, the character itself highlighted in the texts.
  static inline var PAPER = 0xFFF8E7;
  static inline var PAPER_EDGE = 0xF2D49B;
  static inline var GRID_LINE = 0xE2574C;
  static inline var GRID_GUIDE = 0xF4B6AE;
  static inline var SHADOW = 0xEDE3D1;
  static inline var INK = 0x2F2F3A;
  static inline var WRITING = 0xE2574C;
  static inline var ACCENT = 0xE8702A;
  static inline var LABEL = 0x8A7F70;

  // Writing pace: the brush travels the stroke's middle line at this many
  // glyph units (of 1024) per second, and rests between strokes.
  static inline var BRUSH_SPEED = 900.0;
  static inline var STROKE_PAUSE = 0.35;
  static inline var FIRST_PAUSE = 0.6;
  static inline var BRUSH_WIDTH = 150;
  static inline var GLYPH_UNITS = 1024.0;

  static var card:WordCard;

  var root:MovieClip;
  var zi:String;
  var glyph:Sprite;
  var strokes:Array<Stroke> = [];
  var current = 0;
  var clock = 0.0;
  var lastTime = 0;
  var loader:URLLoader;
  var triedFresh = false;

  static function main() {
    card = new WordCard(Lib.current);
  }

  function new(root:MovieClip) {
    this.root = root;
    if (root.stage != null) {
      root.stage.scaleMode = StageScaleMode.SHOW_ALL;
      root.stage.align = StageAlign.TOP;
    }
    var p = root.loaderInfo.parameters;
    zi = text(p, "zi");
    drawCard(p);
    if (zi == "") {
      rest();
      return;
    }
    loadWriting("writing");
  }

  static function text(p:Dynamic, name:String):String {
    var value:Dynamic = Reflect.field(p, name);
    return value == null ? "" : Std.string(value);
  }

  // ------------------------------------------------------------ the card

  function drawCard(p:Dynamic) {
    var paper = new Shape();
    paper.graphics.lineStyle(4, PAPER_EDGE);
    paper.graphics.beginFill(PAPER);
    paper.graphics.drawRoundRect(16, 16, 768, 568, 48, 48);
    paper.graphics.endFill();
    root.addChild(paper);

    drawGrid();
    glyph = new Sprite();
    var scale = GRID_SIZE * 0.9 / GLYPH_UNITS;
    glyph.scaleX = glyph.scaleY = scale;
    glyph.x = GRID_X + (GRID_SIZE - GLYPH_UNITS * scale) / 2;
    glyph.y = GRID_Y + (GRID_SIZE - GLYPH_UNITS * scale) / 2;
    root.addChild(glyph);

    var py = text(p, "py");
    addText(py, COLUMN_X, 62, COLUMN_WIDTH, 64, ACCENT, true);

    // Radical and stroke count as two labelled chips.
    chip("部首", text(p, "bs"), COLUMN_X, 170);
    chip("笔画", text(p, "bh"), COLUMN_X + 140, 170);

    addText("组词", COLUMN_X, 246, COLUMN_WIDTH, 22, LABEL, false);
    word(text(p, "ci1"), 282);
    word(text(p, "ci2"), 372);

    var sentence = addText(text(p, "ju"), 40, 500, 720, 30, INK, false);
    highlight(sentence, WRITING);
  }

  function drawGrid() {
    var g = new Shape();
    var gr = g.graphics;
    gr.beginFill(0xFFFFFF);
    gr.drawRect(GRID_X, GRID_Y, GRID_SIZE, GRID_SIZE);
    gr.endFill();
    var mid = GRID_SIZE / 2;
    dashed(gr, GRID_X, GRID_Y + mid, GRID_X + GRID_SIZE, GRID_Y + mid);
    dashed(gr, GRID_X + mid, GRID_Y, GRID_X + mid, GRID_Y + GRID_SIZE);
    dashed(gr, GRID_X, GRID_Y, GRID_X + GRID_SIZE, GRID_Y + GRID_SIZE);
    dashed(gr, GRID_X + GRID_SIZE, GRID_Y, GRID_X, GRID_Y + GRID_SIZE);
    gr.lineStyle(4, GRID_LINE);
    gr.drawRect(GRID_X, GRID_Y, GRID_SIZE, GRID_SIZE);
    root.addChild(g);
  }

  static function dashed(gr:flash.display.Graphics, x0:Float, y0:Float, x1:Float, y1:Float) {
    gr.lineStyle(2, GRID_GUIDE);
    var length = Math.sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    var dash = 10.0;
    var n = Math.floor(length / (2 * dash));
    for (k in 0...n + 1) {
      var a = k * 2 * dash / length;
      var b = Math.min(1.0, (k * 2 + 1) * dash / length);
      gr.moveTo(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a);
      gr.lineTo(x0 + (x1 - x0) * b, y0 + (y1 - y0) * b);
    }
  }

  function chip(label:String, value:String, x:Float, y:Float) {
    var box = new Shape();
    box.graphics.beginFill(0xFFFFFF);
    box.graphics.lineStyle(2, PAPER_EDGE);
    box.graphics.drawRoundRect(x, y, 128, 56, 24, 24);
    box.graphics.endFill();
    root.addChild(box);
    addText(label, x + 6, y + 15, 52, 20, LABEL, false);
    addText(value, x + 54, y + 5, 70, 34, INK, true);
  }

  function word(value:String, y:Float) {
    var box = new Shape();
    box.graphics.beginFill(0xFFFFFF);
    box.graphics.lineStyle(2, PAPER_EDGE);
    box.graphics.drawRoundRect(COLUMN_X + 20, y, COLUMN_WIDTH - 40, 72, 28, 28);
    box.graphics.endFill();
    root.addChild(box);
    highlight(addText(value, COLUMN_X + 20, y + 8, COLUMN_WIDTH - 40, 42, INK, false), WRITING);
  }

  function addText(value:String, x:Float, y:Float, width:Float, size:Int, color:Int, bold:Bool):TextField {
    var field = new TextField();
    var format = new TextFormat(WordFont.NAME, size, color, bold);
    format.align = TextFormatAlign.CENTER;
    field.defaultTextFormat = format;
    field.embedFonts = false;
    field.selectable = false;
    field.mouseEnabled = false;
    field.width = width;
    field.x = x;
    field.y = y;
    field.autoSize = TextFieldAutoSize.CENTER;
    field.text = value;
    root.addChild(field);
    return field;
  }

  // Colours every occurrence of the card's character in a text.
  function highlight(field:TextField, color:Int) {
    if (zi == "") return;
    var format = new TextFormat();
    format.color = color;
    var at = field.text.indexOf(zi);
    while (at >= 0) {
      field.setTextFormat(format, at, at + zi.length);
      at = field.text.indexOf(zi, at + zi.length);
    }
  }

  // ------------------------------------------------------------ writing

  function loadWriting(address:String) {
    loader = new URLLoader();
    loader.dataFormat = URLLoaderDataFormat.TEXT;
    loader.addEventListener(Event.COMPLETE, onLoaded);
    loader.addEventListener(IOErrorEvent.IO_ERROR, onFailed);
    loader.addEventListener(SecurityErrorEvent.SECURITY_ERROR, onFailed);
    try {
      loader.load(new URLRequest(address));
    } catch (e:Dynamic) {
      showAsText();
    }
  }

  function onLoaded(_:Event) {
    var data:String = Std.string(loader.data);
    var header = data.split("\n")[0].split(" ");
    if (header[0] == "PW1" && header[1] != expectedName() && !triedFresh) {
      // A cached copy of an earlier card's strokes: ask past the cache once.
      triedFresh = true;
      loadWriting("writing?" + expectedName());
      return;
    }
    if (!parse(data)) {
      showAsText();
      return;
    }
    for (stroke in strokes) stroke.addShadow(glyph, SHADOW);
    clock = -FIRST_PAUSE;
    lastTime = Lib.getTimer();
    root.addEventListener(Event.ENTER_FRAME, onFrame);
  }

  function onFailed(_:Event) {
    showAsText();
  }

  function expectedName():String {
    var code = zi.charCodeAt(0);
    if (code >= 0xD800 && code < 0xDC00 && zi.length > 1) {
      code = 0x10000 + ((code - 0xD800) << 10) + (zi.charCodeAt(1) - 0xDC00);
    }
    return "U" + StringTools.hex(code, 4);
  }

  // The writing file: "PW1 NAME COUNT", then one line a stroke: its outline
  // as M/L/Q/Z path commands, "|", its middle line as x y pairs, all in a
  // 1024 box with y downwards.
  function parse(data:String):Bool {
    var lines = data.split("\n");
    var header = lines[0].split(" ");
    if (header.length != 3 || header[0] != "PW1" || header[1] != expectedName()) return false;
    var count = Std.parseInt(header[2]);
    if (count == null || count < 1 || lines.length < count + 1) return false;
    for (k in 1...count + 1) {
      var stroke = Stroke.read(lines[k]);
      if (stroke == null) return false;
      strokes.push(stroke);
    }
    return true;
  }

  function onFrame(_:Event) {
    var now = Lib.getTimer();
    clock += (now - lastTime) / 1000.0;
    lastTime = now;
    while (current < strokes.length && clock >= 0) {
      var stroke = strokes[current];
      var duration = (stroke.length + 200) / BRUSH_SPEED;
      if (clock < duration) {
        stroke.drawPart(glyph, Math.min(1.0, clock / duration), WRITING, BRUSH_WIDTH);
        return;
      }
      stroke.finish(glyph, INK);
      current++;
      clock -= duration + STROKE_PAUSE;
    }
    if (current >= strokes.length) rest();
  }

  function showAsText() {
    var field = new TextField();
    var format = new TextFormat(WordFont.NAME, 300, INK);
    format.align = TextFormatAlign.CENTER;
    field.defaultTextFormat = format;
    field.embedFonts = false;
    field.selectable = false;
    field.width = GRID_SIZE;
    field.height = GRID_SIZE;
    field.x = GRID_X;
    field.y = GRID_Y + 20;
    field.text = zi;
    root.addChild(field);
    rest();
  }

  function rest() {
    root.removeEventListener(Event.ENTER_FRAME, onFrame);
    if (loader != null) {
      loader.removeEventListener(Event.COMPLETE, onLoaded);
      loader.removeEventListener(IOErrorEvent.IO_ERROR, onFailed);
      loader.removeEventListener(SecurityErrorEvent.SECURITY_ERROR, onFailed);
    }
    root.stop();
  }
}

// One stroke: its outline (a closed path) and its middle line, which the
// brush follows. While it is written, a thick round brush is drawn along the
// middle line and clipped by the outline, so the ink fills the stroke's own
// shape from its start to its end.
class Stroke {
  public var length(default, null) = 0.0;

  var commands:Array<String> = [];
  var numbers:Array<Array<Float>> = [];
  var xs:Array<Float> = [];
  var ys:Array<Float> = [];
  var layer:Sprite;
  var brush:Shape;

  function new() {}

  public static function read(line:String):Null<Stroke> {
    var parts = line.split("|");
    if (parts.length != 2) return null;
    var stroke = new Stroke();
    var tokens = StringTools.trim(parts[0]).split(" ");
    var k = 0;
    while (k < tokens.length) {
      var command = tokens[k++];
      var n = switch (command) {
        case "M", "L": 2;
        case "Q": 4;
        case "Z": 0;
        default: -1;
      }
      if (n < 0 || k + n > tokens.length) return null;
      var values = [for (j in 0...n) Std.parseFloat(tokens[k + j])];
      for (v in values) if (Math.isNaN(v)) return null;
      k += n;
      stroke.commands.push(command);
      stroke.numbers.push(values);
    }
    var points = StringTools.trim(parts[1]).split(" ");
    if (points.length < 2 || points.length % 2 != 0) return null;
    var j = 0;
    while (j < points.length) {
      var x = Std.parseFloat(points[j]);
      var y = Std.parseFloat(points[j + 1]);
      if (Math.isNaN(x) || Math.isNaN(y)) return null;
      stroke.xs.push(x);
      stroke.ys.push(y);
      j += 2;
    }
    for (i in 1...stroke.xs.length) {
      stroke.length += Math.sqrt(Math.pow(stroke.xs[i] - stroke.xs[i - 1], 2) +
        Math.pow(stroke.ys[i] - stroke.ys[i - 1], 2));
    }
    return stroke;
  }

  function fillOutline(gr:flash.display.Graphics, color:Int) {
    gr.beginFill(color);
    for (k in 0...commands.length) {
      var v = numbers[k];
      switch (commands[k]) {
        case "M": gr.moveTo(v[0], v[1]);
        case "L": gr.lineTo(v[0], v[1]);
        case "Q": gr.curveTo(v[0], v[1], v[2], v[3]);
        default:
      }
    }
    gr.endFill();
  }

  public function addShadow(parent:Sprite, color:Int) {
    var shadow = new Shape();
    fillOutline(shadow.graphics, color);
    parent.addChild(shadow);
  }

  public function drawPart(parent:Sprite, fraction:Float, color:Int, width:Int) {
    if (layer == null) {
      layer = new Sprite();
      var mask = new Shape();
      fillOutline(mask.graphics, 0);
      brush = new Shape();
      layer.addChild(brush);
      layer.addChild(mask);
      brush.mask = mask;
      parent.addChild(layer);
    }
    var gr = brush.graphics;
    gr.clear();
    var left = length * fraction;
    gr.beginFill(color);
    gr.drawCircle(xs[0], ys[0], width / 2);
    gr.endFill();
    gr.lineStyle(width, color, 1, false, flash.display.LineScaleMode.NORMAL, CapsStyle.ROUND, JointStyle.ROUND);
    gr.moveTo(xs[0], ys[0]);
    for (i in 1...xs.length) {
      var dx = xs[i] - xs[i - 1];
      var dy = ys[i] - ys[i - 1];
      var segment = Math.sqrt(dx * dx + dy * dy);
      if (segment >= left) {
        var t = segment > 0 ? left / segment : 0;
        gr.lineTo(xs[i - 1] + dx * t, ys[i - 1] + dy * t);
        break;
      }
      gr.lineTo(xs[i], ys[i]);
      left -= segment;
    }
  }

  // The written stroke becomes its own crisp outline in ink.
  public function finish(parent:Sprite, color:Int) {
    if (layer != null) parent.removeChild(layer);
    layer = null;
    brush = null;
    var done = new Shape();
    fillOutline(done.graphics, color);
    parent.addChild(done);
  }
}
