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
	A short story told page by page: a picture of its key character on the
	left, the page's text with pinyin on the right, read along character by
	character. The last page says what the story teaches. A click finishes the
	page being read, a second click turns to the next one.
**/
class StoryMovie {
	static function main() {
		new StoryMovie(Entry.load());
	}

	static inline var ACCENT = 0xD2452F;
	static inline var TEXT_X = 316.0;
	static inline var TEXT_Y = 96.0;
	static inline var TEXT_W = 452.0;
	static inline var TEXT_H = 420.0;

	var pages:Array<Dynamic>;
	var pace:Float;
	var color:Int;
	var stage:Sprite;
	var picture:Sprite;
	var text:Sprite;
	var dots:Shape;
	var reader:Reader;
	var page = -1;
	var pageDone = false;
	var bobbing = false;

	function new(data:Dynamic) {
		pages = (data.pages : Array<Dynamic>).copy();
		pages.push(data.moral);
		pace = data.pace != null ? data.pace : 0.3;
		color = Std.parseInt("0x" + data.color);
		stage = new Sprite();
		flash.Lib.current.addChild(stage);
		Ui.backdrop(stage, 0xFFFBF0, 0xFCE6C4);
		Ui.centered(stage, data.titlePinyin, 16, Reader.PY_INK, Ui.WIDTH / 2, 18);
		Ui.centered(stage, data.title, 32, Ui.INK, Ui.WIDTH / 2, 50);

		picture = new Sprite();
		picture.graphics.beginFill(color);
		picture.graphics.drawCircle(0, 0, 112);
		picture.graphics.endFill();
		picture.graphics.beginFill(0xFFFFFF, 0.25);
		picture.graphics.drawCircle(-34, -40, 30);
		picture.graphics.endFill();
		Ui.centered(picture, data.picture.t, 120, 0xFFFFFF, 0, -6);
		Ui.centered(picture, data.picture.p, 26, 0xFFFFFF, 0, 78);
		picture.x = 160;
		picture.y = 290;
		stage.addChild(picture);

		var sheet = new Shape();
		sheet.graphics.beginFill(0x000000, 0.06);
		sheet.graphics.drawRoundRect(TEXT_X - 10, TEXT_Y - 6, TEXT_W + 24, TEXT_H + 20, 30, 30);
		sheet.graphics.endFill();
		sheet.graphics.beginFill(0xFFFFFF, 0.9);
		sheet.graphics.drawRoundRect(TEXT_X - 14, TEXT_Y - 10, TEXT_W + 24, TEXT_H + 20, 30, 30);
		sheet.graphics.endFill();
		stage.addChild(sheet);
		text = new Sprite();
		stage.addChild(text);
		dots = new Shape();
		stage.addChild(dots);

		flash.Lib.current.stage.addEventListener(MouseEvent.CLICK, click);
		Clock.after(0.6, function() showPage(0));
	}

	function click(_:MouseEvent):Void {
		if (page < 0)
			return;
		if (!pageDone) {
			Clock.clear();
			reader.showAll();
		} else if (page + 1 < pages.length) {
			Clock.clear();
			showPage(page + 1);
		}
	}

	function showPage(index:Int):Void {
		page = index;
		pageDone = false;
		while (text.numChildren > 0)
			text.removeChildAt(0);
		var last = index == pages.length - 1;
		var top = TEXT_Y;
		if (last) {
			Ui.centered(text, "这个故事告诉我们：", 24, 0x7A6A55, TEXT_X + TEXT_W / 2, TEXT_Y + 22);
			top += 56;
		}
		var cells = Ruby.cells(pages[index]);
		var best:Array<Array<Cell>> = null;
		var bestMetrics:Metrics = null;
		for (perRow in 7...17) {
			var rows = Ruby.wrap(cells, perRow);
			var m = Ruby.fit(rows, TEXT_W, TEXT_H - (top - TEXT_Y), TEXT_W / perRow);
			if (bestMetrics == null || m.charSize > bestMetrics.charSize) {
				best = rows;
				bestMetrics = m;
			}
		}
		var height = best.length * bestMetrics.rowHeight;
		var y = top + (TEXT_H - (top - TEXT_Y) - height) / 2;
		var drawn:Array<RubyRow> = [];
		for (row in best) {
			var r = new RubyRow(row, bestMetrics, Ui.INK, Reader.PY_INK);
			r.x = TEXT_X + (last ? (TEXT_W - r.rowWidth) / 2 : 0);
			r.y = y;
			y += bestMetrics.rowHeight;
			text.addChild(r);
			drawn.push(r);
		}
		paintDots();
		reader = new Reader(drawn, pace, ACCENT, pageFinished);
		bobbing = true;
		bob(0);
		reader.start();
	}

	/** The picture bobs while a page is read (device text must not turn, so it only rises and falls). **/
	function bob(from:Float):Void {
		Clock.animate(1.0, function(t) picture.y = 290 + Math.sin((from + t) * Math.PI) * 8, function() {
			if (bobbing)
				bob(from + 1);
		});
	}

	function pageFinished():Void {
		pageDone = true;
		bobbing = false;
		if (!Clock.busy())
			picture.y = 290;
		if (page + 1 < pages.length) {
			Clock.after(1.6, function() showPage(page + 1));
		} else {
			flash.Lib.current.stage.removeEventListener(MouseEvent.CLICK, click);
			var mark = new Shape();
			Paint.star(mark.graphics, 0, 0, 24, ACCENT);
			mark.x = Ui.WIDTH - 50;
			mark.y = Ui.HEIGHT - 46;
			stage.addChild(mark);
			Clock.animate(0.5, function(t) mark.scaleX = mark.scaleY = 0.3 + 0.7 * Clock.ease(t) + Math.sin(t * Math.PI) * 0.25);
		}
	}

	function paintDots():Void {
		var g = dots.graphics;
		g.clear();
		var spacing = 22.0;
		var left = TEXT_X + TEXT_W / 2 - (pages.length - 1) * spacing / 2;
		for (i in 0...pages.length) {
			g.beginFill(i == page ? ACCENT : 0xD9C8A8);
			g.drawCircle(left + i * spacing, TEXT_Y + TEXT_H + 38, i == page ? 7 : 5);
			g.endFill();
		}
	}
}
