import flash.display.Shape;
import flash.display.Sprite;
import flash.events.MouseEvent;
import pellavo.Clock;
import pellavo.Entry;
import pellavo.Paint;
import pellavo.Reader;
import pellavo.Ruby;
import pellavo.Ui;

/**
	A lesson of lines with pinyin: an ancient poem or a section of one of the
	three primers. The lines appear one by one and are read along character by
	character; a click shows the whole text at once.
**/
class LessonMovie {
	static function main() {
		new LessonMovie(Entry.load());
	}

	var stage:Sprite;
	var reader:Reader;
	var accent:Int;
	var ended = false;

	function new(data:Dynamic) {
		stage = new Sprite();
		flash.Lib.current.addChild(stage);
		var theme:String = data.theme;
		accent = paintTheme(theme);

		var top = 20.0;
		var titlePinyin:String = data.titlePinyin;
		if (titlePinyin != null && titlePinyin != "") {
			Ui.centered(stage, titlePinyin, 18, Reader.PY_INK, Ui.WIDTH / 2, top + 10);
			top += 22;
		}
		Ui.centered(stage, data.title, 38, Ui.INK, Ui.WIDTH / 2, top + 24, true);
		top += 52;
		var byline:String = data.byline;
		if (byline != null && byline != "") {
			Ui.centered(stage, byline, 20, 0x7A6A55, Ui.WIDTH / 2, top + 12);
			top += 30;
		}

		var lines = [for (line in (data.lines : Array<Dynamic>)) Ruby.cells(line)];
		var bodyTop = top + 14;
		var bodyHeight = Ui.HEIGHT - 24 - bodyTop;
		var rows = Ruby.bestRows(lines, Ui.WIDTH - 60, bodyHeight, 86);
		var m = Ruby.fit(rows, Ui.WIDTH - 60, bodyHeight, 86);
		var y = bodyTop + (bodyHeight - rows.length * m.rowHeight) / 2;
		var drawn:Array<RubyRow> = [];
		for (row in rows) {
			var r = new RubyRow(row, m, Ui.INK, Reader.PY_INK);
			r.x = (Ui.WIDTH - r.rowWidth) / 2;
			r.y = y;
			y += m.rowHeight;
			stage.addChild(r);
			drawn.push(r);
		}

		var pace:Float = data.pace != null ? data.pace : 0.45;
		reader = new Reader(drawn, pace, accent, end);
		flash.Lib.current.stage.addEventListener(MouseEvent.CLICK, skip);
		Clock.after(0.6, function() reader.start());
	}

	function skip(_:MouseEvent):Void {
		if (ended)
			return;
		Clock.clear();
		reader.showAll();
	}

	function end():Void {
		if (ended)
			return;
		ended = true;
		flash.Lib.current.stage.removeEventListener(MouseEvent.CLICK, skip);
		var mark = new Shape();
		Paint.star(mark.graphics, 0, 0, 22, accent);
		// Top right: the text may reach every other corner.
		mark.x = Ui.WIDTH - 46;
		mark.y = 46;
		stage.addChild(mark);
		Clock.animate(0.5, function(t) {
			var s = 0.3 + 0.7 * Clock.ease(t) + Math.sin(t * Math.PI) * 0.25;
			mark.scaleX = mark.scaleY = s;
		});
	}

	/** Background of the lesson's kind; returns its accent colour. **/
	function paintTheme(theme:String):Int {
		switch (theme) {
			case "sanzijing":
				Ui.backdrop(stage, 0xFFF7DF, 0xF3D998);
				slips(0xC9A35B);
				return 0xC0392B;
			case "dizigui":
				Ui.backdrop(stage, 0xF3F9EC, 0xCFE6BA);
				slips(0x8DB873);
				return 0x2E7D32;
			case "baijiaxing":
				Ui.backdrop(stage, 0xF0F6FC, 0xCADDF2);
				slips(0x8AAED6);
				return 0x1F5FA8;
			default:
				Ui.backdrop(stage, 0xFFFAEE, 0xF1E2C4);
				var hills = new Shape();
				Paint.mountain(hills.graphics, 120, Ui.HEIGHT, 420, 170, 0x7E8C80, 0.16);
				Paint.mountain(hills.graphics, 330, Ui.HEIGHT, 360, 110, 0x7E8C80, 0.12);
				Paint.mountain(hills.graphics, 690, Ui.HEIGHT, 460, 200, 0x7E8C80, 0.14);
				stage.addChild(hills);
				return 0xC0392B;
		}
	}

	/** Faint upright strips, like the bamboo slips of old books. **/
	function slips(color:Int):Void {
		var shape = new Shape();
		var g = shape.graphics;
		g.lineStyle(1, color, 0.35);
		var x = 20.0;
		while (x < Ui.WIDTH) {
			g.moveTo(x, 0);
			g.lineTo(x, Ui.HEIGHT);
			x += 40;
		}
		stage.addChild(shape);
	}
}
