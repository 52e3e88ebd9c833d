package pellavo;

import flash.display.DisplayObjectContainer;
import flash.display.Shape;
import flash.display.Sprite;
import flash.text.TextField;
import flash.text.TextFieldAutoSize;
import flash.text.TextFormat;
import flash.text.TextFormatAlign;

/** Stage size every movie is drawn for; the host stretches it to fit. **/
class Ui {
	public static inline var WIDTH = 800;
	public static inline var HEIGHT = 600;

	// The host maps the generic sans font to its Chinese font with pinyin.
	public static inline var FONT = "_sans";

	public static inline var INK = 0x333333;
	public static inline var SOFT = 0x9A9A9A;
	public static inline var RED = 0xD2452F;

	/** A one-line, unselectable text whose box follows its content. **/
	public static function text(content:String, size:Float, color:Int, bold = false):TextField {
		var field = new TextField();
		field.embedFonts = false;
		field.selectable = false;
		field.mouseEnabled = false;
		field.multiline = false;
		field.wordWrap = false;
		field.autoSize = TextFieldAutoSize.LEFT;
		var format = new TextFormat(FONT, size, color, bold);
		format.align = TextFormatAlign.LEFT;
		field.defaultTextFormat = format;
		field.text = content;
		return field;
	}

	/** Recolours the whole of a text made by `text`. **/
	public static function recolor(field:TextField, color:Int):Void {
		var format = field.getTextFormat();
		format.color = color;
		field.setTextFormat(format);
	}

	/** A text centred on (x, y). **/
	public static function centered(parent:DisplayObjectContainer, content:String, size:Float, color:Int, x:Float, y:Float,
			bold = false):TextField {
		var field = text(content, size, color, bold);
		field.x = x - field.width / 2;
		field.y = y - field.height / 2;
		parent.addChild(field);
		return field;
	}

	/** The whole stage in one colour fading to another from top to bottom. **/
	public static function backdrop(parent:DisplayObjectContainer, top:Int, bottom:Int):Shape {
		var shape = new Shape();
		var matrix = new flash.geom.Matrix();
		matrix.createGradientBox(WIDTH, HEIGHT, Math.PI / 2, 0, 0);
		shape.graphics.beginGradientFill(flash.display.GradientType.LINEAR, [top, bottom], [1, 1], [0, 255], matrix);
		shape.graphics.drawRect(0, 0, WIDTH, HEIGHT);
		shape.graphics.endFill();
		parent.addChild(shape);
		return shape;
	}

	/** A rounded card to click, with a label or a picture inside. **/
	public static function card(width:Float, height:Float, fill:Int, line:Int):Sprite {
		var card = new Sprite();
		paintCard(card, width, height, fill, line);
		card.buttonMode = true;
		card.useHandCursor = true;
		return card;
	}

	public static function paintCard(card:Sprite, width:Float, height:Float, fill:Int, line:Int):Void {
		var g = card.graphics;
		g.clear();
		g.beginFill(0x000000, 0.08);
		g.drawRoundRect(4, 6, width, height, 28, 28);
		g.endFill();
		g.lineStyle(3, line);
		g.beginFill(fill);
		g.drawRoundRect(0, 0, width, height, 28, 28);
		g.endFill();
	}

	public static function clamp(value:Float, low:Float, high:Float):Float {
		return value < low ? low : (value > high ? high : value);
	}
}
