package pellavo;

import pellavo.Ruby.RubyRow;

/**
	Reads rows aloud for the eye: each row slides in, then its characters
	light up one after the other at the pace of a child reading along.
**/
class Reader {
	var rows:Array<RubyRow>;
	var pace:Float;
	var accent:Int;
	var done:Void->Void;
	var finished = false;

	public static inline var PY_INK = 0x5B6B7A;

	public function new(rows:Array<RubyRow>, pace:Float, accent:Int, done:Void->Void) {
		this.rows = rows;
		this.done = done;
		this.pace = pace;
		this.accent = accent;
		for (row in rows) {
			row.visible = false;
			row.paintAll(Ui.SOFT, Ui.SOFT);
		}
	}

	public function start():Void {
		showRow(0);
	}

	/** Shows every row as read, at once (for a child who clicks ahead). **/
	public function showAll():Void {
		for (row in rows) {
			row.visible = true;
			row.paintAll(Ui.INK, PY_INK);
		}
		finish();
	}

	function showRow(index:Int):Void {
		if (index >= rows.length) {
			finish();
			return;
		}
		var row = rows[index];
		var baseY = row.y;
		row.visible = true;
		Clock.animate(0.35, function(t) row.y = baseY + 14 * (1 - Clock.ease(t)), function() readChar(index, 0));
	}

	function readChar(index:Int, k:Int):Void {
		var row = rows[index];
		if (k >= row.chars.length) {
			row.paintAll(Ui.INK, PY_INK);
			Clock.after(pace * 1.2, function() showRow(index + 1));
			return;
		}
		row.paint(k, accent, accent);
		Clock.after(pace, function() {
			row.paint(k, Ui.INK, PY_INK);
			readChar(index, k + 1);
		});
	}

	function finish():Void {
		if (finished)
			return;
		finished = true;
		if (done != null)
			done();
	}
}
